// The sky: a gradient, the sun's disc and glow, and a sheet of clouds that _FANCY_STUFF sets turning.
// The engine draws it on a triangle that covers the view, whose normals are the directions of sight.

varying vec3 sight;
varying vec2 cloudSight;

#ifdef VERTEX
uniform float _AngleSpeed;
uniform float _CloudScale;

const float radiansPerSecond = 0.05; // At an _AngleSpeed of 1.

void main() {
    gl_Position = vec4(position.xy, 1.0, 1.0);
    sight = normal;
    cloudSight = normal.xz * 0.2 * _CloudScale;
#ifdef _FANCY_STUFF
    float angle = seconds * _AngleSpeed * radiansPerSecond;
    cloudSight = mat2(cos(angle), sin(angle), -sin(angle), cos(angle)) * cloudSight;
#endif
}

#else
uniform sampler2D _Noise;
uniform vec4 _TopColor;
uniform vec4 _HorizonColor;
uniform vec4 _GroundColor;
uniform vec4 _CloudColor;
uniform vec4 _CloudShade;
uniform float _CloudCover;
uniform float _SunSize;
uniform float _SunGlow;

void main() {
    float perLength = inversesqrt(dot(sight, sight));
    float height = sight.y * perLength;
    float above = max(height, 0.0);
    vec3 sky = mix(_TopColor.rgb, _HorizonColor.rgb, sharpen(1.0 - above, 2.5) * (1.0 - above));
    sky = mix(sky, _GroundColor.rgb, saturate(height * -8.0));

    float toSun = saturate(-dot(sight, sunDirection) * perLength);
    float discEdge = 1.0 - _SunSize * _SunSize * 0.00015; // The cosine of a small angle in degrees.
    float glow = sharpen(toSun, 40.0) * _SunGlow;
    sky += sunColor * (glow + saturate((toSun - discEdge) * 12000.0));

    // Red is the cloud's thickness, and green how much of it is in its own shade.
    vec2 cloud = textureLod(_Noise, cloudSight * perLength / (above + 0.22), 0.0).rg;
    float cover = saturate((cloud.r + _CloudCover - 1.0) * 7.0) * saturate(above * 9.0) * _CloudColor.a;
    vec3 cloudColor = mix(_CloudColor.rgb, _CloudShade.rgb, cloud.g) + sunColor * glow * 0.6;
    fragment = vec4(mix(sky, cloudColor, cover) * _Color.rgb, 1.0);
}
#endif

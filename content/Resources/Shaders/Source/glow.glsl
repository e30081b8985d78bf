// Energy that flows over a piece of equipment. A pattern is cut out at _Cutoff, and the cut's edge glows.
// _BorderScale is the glow's colour and strength. LOWQ drops the second layer; HIGHQ adds a rim.

varying vec4 tint;
varying vec4 patternCoords;
varying vec2 texCoord;
varying float rim;

#ifdef VERTEX
uniform vec4 _Flow; // Speed in xy, and the pattern's repeats per unit in z.

void main() {
    vec3 world = worldPosition();
    gl_Position = toClip(world);
    tint = color * _Color;
    texCoord = mainUv();
    vec2 along = (position.xy + position.zz * vec2(1.0, 0.3)) * _Flow.z;
    patternCoords = vec4(along + seconds * _Flow.xy, along * 1.7 - seconds * _Flow.yx);
    rim = 1.0 - abs(dot(worldNormal(), normalize(eyePosition - world)));
}

#else
uniform sampler2D _Noise;
uniform vec4 _BorderScale;
uniform vec4 _GradientColor;
uniform float _Cutoff;
uniform float _Intensity;

void main() {
    float pattern = texture(_Noise, patternCoords.xy).r;
#ifndef LOWQ
    pattern = 0.5 * (pattern + texture(_Noise, patternCoords.zw).b);
#endif
    float inside = pattern - _Cutoff;
    vec4 body = tint * mainTexel(texCoord);
#ifdef GRADIENT
    body.rgb = mix(body.rgb, _GradientColor.rgb, saturate(inside * 4.0));
#endif
    vec3 glow = body.rgb * _Intensity * saturate(inside * 30.0);
    glow += _BorderScale.rgb * _BorderScale.w * 0.3 * saturate(1.0 - abs(inside) * 25.0);
#ifdef HIGHQ
    glow += body.rgb * rim * rim * 0.5;
#endif
    fragment = vec4(glow * body.a, 0.0);
}
#endif

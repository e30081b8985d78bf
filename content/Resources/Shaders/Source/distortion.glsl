// A shimmering veil: noise pushes its texture about. USE_HEIGHT makes the surface swell,
// USE_CUTOUT tears holes in it, and USE_FRESNEL thins it where it faces the viewer.

varying vec4 tint;
varying vec2 noiseCoord;
varying vec2 texCoord;

uniform float _Strength;

#ifdef VERTEX
uniform vec4 _Flow; // Speed in xy, and the noise's repeats per unit in z.

void main() {
    vec3 world = worldPosition();
    vec3 facing = worldNormal();
#ifdef USE_HEIGHT
    world += facing * _Strength * 0.1 * (1.0 + sin(seconds * 4.0 + position.y * 9.0));
#endif
    gl_Position = toClip(world);
    tint = color * _Color;
#ifdef USE_FRESNEL
    tint.a *= 1.3 - abs(dot(facing, normalize(eyePosition - world)));
#endif
    noiseCoord = (position.xy + position.zz) * _Flow.z + seconds * _Flow.xy;
    texCoord = mainUv();
}

#else
uniform sampler2D _Noise;
uniform float _Cutoff;

void main() {
    vec2 noise = texture(_Noise, noiseCoord).rb;
    fragment = tint * mainTexel(texCoord + (noise - 0.5) * _Strength);
    fragment.a = saturate(fragment.a * (noise.y + 0.4));
#ifdef USE_CUTOUT
    fragment.a *= saturate((noise.x - _Cutoff) * 12.0);
#endif
}
#endif

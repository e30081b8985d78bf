// Flat water: two sliding layers of ripples bend a reflection of the sky and the glitter of the sun.

varying vec4 tint;
varying vec3 toEye;
varying vec4 rippleCoords;
varying vec2 texCoord;
varying float depth;

uniform vec4 _SkyColor;
uniform float _WaveSize;
uniform float _WaveSpeed;
uniform float _WaveHeight;
uniform float _Glitter;

#ifdef VERTEX
void main() {
    vec3 world = worldPosition();
    gl_Position = toClip(world);
    tint = color * _Color;
    toEye = eyePosition - world;
    float drift = seconds * _WaveSpeed * 0.01;
    rippleCoords = world.xzzx * vec4(0.6, 1.0, 1.7, 1.1) / _WaveSize + drift * vec4(1.0, 0.6, -1.3, 0.4);
    texCoord = mainUv();
    depth = fogDepth(world);
}

#else
uniform sampler2D _Noise;

void main() {
    vec2 ripple = texture(_Noise, rippleCoords.xy).rb + texture(_Noise, rippleCoords.zw).br - 1.0;
    vec3 facing = normalize(vec3(ripple.x * _WaveHeight, 1.0, ripple.y * _WaveHeight));
    vec3 view = normalize(toEye);
    float grazing = sharpen(1.0 - saturate(dot(facing, view)), 6.0);
    float glitter = sharpen(saturate(dot(reflect(view, facing), sunDirection)), 300.0);
    vec3 water = mix(tint.rgb * mainTexel(texCoord).rgb, _SkyColor.rgb, grazing * _SkyColor.a);
    fragment = vec4(fogged(water + sunColor * glitter * _Glitter, depth), 1.0);
}
#endif

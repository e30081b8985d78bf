// Colour and texture, with one of: no light, LIT by sun and ambient, or LIGHTMAPPED.

varying vec4 tint;
varying vec2 texCoord;
varying float depth;
#ifdef LIGHTMAPPED
varying vec2 lightCoord;
#endif

#ifdef VERTEX
uniform vec4 lightmapScaleOffset;

void main() {
    vec3 world = worldPosition();
    gl_Position = toClip(world);
    tint = color * _Color;
    texCoord = mainUv();
    depth = fogDepth(world);
#if defined(LIT)
    tint.rgb *= daylight(worldNormal(), -sunDirection, sunColor);
#elif defined(LIGHTMAPPED)
    tint.rgb *= 2.0; // Lightmaps are stored halved.
    lightCoord = lightmapUv * lightmapScaleOffset.xy + lightmapScaleOffset.zw;
#endif
}

#else
uniform sampler2D _Lightmap;
uniform float _Cutoff;

void main() {
    vec4 surface = tint * mainTexel(texCoord);
#ifdef CUTOUT
    if (surface.a < _Cutoff)
        discard;
#endif
#ifdef LIGHTMAPPED
    surface.rgb *= texture(_Lightmap, lightCoord).rgb;
#endif
#ifndef NO_FOG
    surface.rgb = fogged(surface.rgb, depth);
#endif
#ifdef SOLID
    surface.a = 1.0;
#endif
    fragment = surface;
}
#endif

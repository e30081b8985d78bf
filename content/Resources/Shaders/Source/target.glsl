// Targets are lit mostly from the viewer, and take less fog than scenery, so that they stay the
// clearest things in view at any hour. METALLIC_ON adds a highlight.

varying vec3 tint;
varying vec2 texCoord;
varying float depth;
#ifdef METALLIC_ON
varying vec3 mirrored;
#endif

#ifdef VERTEX
const float shareOfFog = 0.4;

void main() {
    vec3 world = worldPosition();
    vec3 facing = worldNormal();
    vec3 toEye = normalize(eyePosition - world);
    gl_Position = toClip(world);
    float front = saturate(dot(facing, normalize(toEye + vec3(-0.25, 0.45, 0.0))));
    tint = color.rgb * _Color.rgb * (0.3 + 0.4 * front + 0.42 * daylight(facing, -sunDirection, sunColor));
    texCoord = mainUv();
    depth = fogDepth(world) * shareOfFog;
#ifdef METALLIC_ON
    mirrored = reflect(-toEye, facing);
#endif
}

#else
uniform vec4 _LightColor;
uniform vec4 _LightDir;
uniform float _Gloss;

void main() {
    vec3 lit = tint * mainTexel(texCoord).rgb;
#ifdef METALLIC_ON
    vec3 toLight = -normalize(_LightDir.xyz - vec3(0.0, 0.001, 0.0));
    lit += _LightColor.rgb * _Gloss * sharpen(saturate(dot(normalize(mirrored), toLight)), 30.0);
#endif
    fragment = vec4(fogged(lit, depth), 1.0);
}
#endif

// Targets are lit mostly from the viewer, and take less fog than scenery, so that they stay the
// clearest things in view at any hour. METALLIC_ON adds a highlight. GRAY_ON draws the target plainly unlit
// and grey, as a distance sign that the field does not mark is drawn.

varying vec3 tint;
#ifdef GRAY_ON
varying vec3 paint;
#endif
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
#ifdef GRAY_ON
    paint = color.rgb * _Color.rgb;
#endif
#ifdef METALLIC_ON
    mirrored = reflect(-toEye, facing);
#endif
}

#else
uniform vec4 _LightColor;
uniform vec4 _LightDir;
uniform float _Gloss;

#ifdef GRAY_ON
const vec3 lumaWeights = vec3(0.299, 0.587, 0.114);
const float greyShade = 0.62; // Dimmer than a lit board, so that an unmarked sign steps back.
const float greyContrast = 0.55; // Of the paint's own light and dark, so that its number still reads.
#endif

void main() {
#ifdef GRAY_ON
    float luma = dot(paint * mainTexel(texCoord).rgb, lumaWeights);
    vec3 grey = vec3(greyShade * mix(0.6, luma, greyContrast));
    fragment = vec4(fogged(grey, depth), 1.0);
#else
    vec3 lit = tint * mainTexel(texCoord).rgb;
#ifdef METALLIC_ON
    vec3 toLight = -normalize(_LightDir.xyz - vec3(0.0, 0.001, 0.0));
    lit += _LightColor.rgb * _Gloss * sharpen(saturate(dot(normalize(mirrored), toLight)), 30.0);
#endif
    fragment = vec4(fogged(lit, depth), 1.0);
#endif
}
#endif

// The arm, bows and arrows, which fill much of the view. The tiers build on one another:
// diffuse light and a rim for all, a highlight with METALLIC_ON, and reflections too with PBR.
// A vertex's alpha says how much of _Metallic it has, so that one material serves wood and steel.

varying vec4 tint;
varying vec3 light;
varying vec3 surfaceNormal;
varying vec3 toEye;
varying vec2 texCoord;
varying float depth;

uniform vec4 _LightDir; // The sun's direction with y negated; zero to use the scene's sun.
uniform vec4 _LightColor;
uniform vec4 _RimColor;
uniform vec4 _Emission;
uniform float _Gloss;
uniform float _Metallic;

bool hasOwnLight() { return dot(_LightDir.xyz, _LightDir.xyz) > 0.0; }
vec3 toLight() { return hasOwnLight() ? normalize(_LightDir.xyz * vec3(-1.0, 1.0, -1.0)) : -sunDirection; }
vec3 lightColor() { return hasOwnLight() ? _LightColor.rgb : sunColor; }

// A lamp over the viewer's left shoulder keeps the shapes readable when the sun is ahead.
vec3 toFill() { return normalize(vec3(-eyeForward.z, 1.2, eyeForward.x) * 0.6 - eyeForward); }

#ifdef VERTEX
void main() {
    vec3 world = worldPosition();
    gl_Position = toClip(world);
    tint = color * _Color;
    surfaceNormal = worldNormal();
    toEye = normalize(eyePosition - world);
    light = daylight(surfaceNormal, toLight(), lightColor());
    light += max(1.1 - light, 0.0) * 0.5 * saturate(dot(surfaceNormal, toFill()));
    texCoord = mainUv();
    depth = fogDepth(world);
}

#else
// A studio of sky, bright horizon and dark ground, tinted by the scene's own light.
vec3 surroundings(vec3 direction) {
    float horizon = sharpen(1.0 - abs(direction.y - 0.12), 7.0);
    return mix(ambientGround * 0.8, ambientSky * 1.6, saturate(direction.y * 5.0 + 0.5)) + horizon * 0.45;
}

void main() {
    vec3 albedo = tint.rgb * mainTexel(texCoord).rgb;
    vec3 facing = normalize(surfaceNormal);
    float grazing = sharpen(1.0 - saturate(dot(facing, toEye)), 5.0);
    vec3 lit = albedo * light;

#if defined(PBR) || defined(METALLIC_ON)
    float metal = _Metallic * tint.a;
    vec3 mirrored = reflect(-toEye, facing);
#ifdef PBR
    vec3 around = surroundings(mirrored);
    lit = mix(lit, albedo * around, metal * 0.7) + around * _Gloss * (0.04 + 0.3 * grazing);
#endif
    float tightness = 6.0 + 90.0 * _Gloss * _Gloss;
    vec3 highlight = lightColor() * sharpen(saturate(dot(mirrored, toLight())), tightness) +
                     0.45 * sharpen(saturate(dot(mirrored, toFill())), tightness);
    lit += highlight * _Gloss * mix(vec3(0.6), albedo + 0.35, metal);
#endif

    lit += _RimColor.rgb * _RimColor.a * grazing * (ambientSky + 0.3) + _Emission.rgb * albedo;
#ifdef GRAY_ON
    lit = vec3(dot(lit, vec3(0.3, 0.59, 0.11)));
#endif
    fragment = vec4(fogged(lit, depth), 1.0);
}
#endif

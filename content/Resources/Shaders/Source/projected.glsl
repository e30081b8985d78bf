// Drawn over the surfaces that a projector or a point light reaches.
// `worldToVolume` maps that reach onto the cube from -1 to 1.

varying vec3 inVolume;
varying vec3 tint;
varying vec3 surfaceNormal;

#ifdef VERTEX
uniform mat4 worldToVolume;

void main() {
    vec3 world = worldPosition();
    gl_Position = toClip(world);
    inVolume = (worldToVolume * vec4(world, 1.0)).xyz;
    tint = color.rgb * _Color.rgb;
    surfaceNormal = normal;
}

#elif defined(POINT_LIGHT)
void main() {
    float reach = saturate(1.0 - dot(inVolume, inVolume));
    float facing = saturate(0.3 - 0.7 * dot(surfaceNormal, normalize(inVolume)));
    vec3 light = tint * reach * reach * reach * facing;
    fragment = vec4(light / (1.0 + light), 0.0);
}

#else
uniform sampler2D _ShadowTex;
uniform float _shadowfactor;

void main() {
    vec3 away = abs(inVolume);
    float inside = step(max(away.x, max(away.y, away.z)), 1.0);
    float shadow = texture(_ShadowTex, inVolume.xy * 0.5 + 0.5).a * inside * _shadowfactor;
    fragment = vec4(vec3(1.0 - shadow), 1.0);
}
#endif

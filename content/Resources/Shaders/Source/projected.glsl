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
#ifdef GL_EXT_clip_cull_distance
    // Cut to the reach, so that no pixel outside it is shaded at all.
    gl_ClipDistance[0] = 1.0 - inVolume.x;
    gl_ClipDistance[1] = 1.0 + inVolume.x;
    gl_ClipDistance[2] = 1.0 - inVolume.y;
    gl_ClipDistance[3] = 1.0 + inVolume.y;
    gl_ClipDistance[4] = 1.0 - inVolume.z;
    gl_ClipDistance[5] = 1.0 + inVolume.z;
#endif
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

const float softness = 1.5; // How far the shadow's edge spreads, in texels of its texture.
const float fadeFrom = 0.6; // The shadow fades out from here to the far end of the reach (at 1).

/// The share of the texels round `at` that a caster covers: a soft edge of a few texels.
float covered(vec2 at) {
    vec2 step = softness / vec2(textureSize(_ShadowTex, 0));
    float sum = 0.0;
    for (int y = -1; y <= 1; ++y)
        for (int x = -1; x <= 1; ++x)
            sum += texture(_ShadowTex, at + vec2(float(x), float(y)) * step).a;
    return sum / 9.0;
}

void main() {
    vec3 away = abs(inVolume);
    float inside = step(max(away.x, max(away.y, away.z)), 1.0);
    float fade = 1.0 - smoothstep(fadeFrom, 1.0, inVolume.z);
    float shadow = covered(inVolume.xy * 0.5 + 0.5) * inside * fade * _shadowfactor;
    fragment = vec4(vec3(1.0 - shadow), 1.0);
}
#endif

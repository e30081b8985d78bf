// Particles and trails. Without a texture a particle is a round dot whose edge is as hard as _Hardness.

varying vec4 tint;
varying vec2 texCoord;
varying float depth;

#ifdef VERTEX
void main() {
    vec3 world = worldPosition();
    gl_Position = toClip(world);
    tint = color * _Color;
    texCoord = mainUv();
    depth = fogDepth(world);
}

#else
uniform float _Hardness;

vec4 shape() {
#ifdef MAIN_TEX
    return mainTexel(texCoord);
#else
    vec2 fromCentre = texCoord * 2.0 - 1.0;
    float inside = saturate((1.0 - dot(fromCentre, fromCentre)) * (1.0 + 12.0 * _Hardness * _Hardness));
    return vec4(1.0, 1.0, 1.0, inside * inside);
#endif
}

void main() {
    vec4 particle = tint * shape();
    float presence = particle.a * (1.0 - fogAmount(depth));
#if defined(ADDITIVE)
    fragment = vec4(particle.rgb * presence, 0.0);
#elif defined(MULTIPLY)
    fragment = vec4(mix(vec3(1.0), particle.rgb, presence), 1.0);
#else
    fragment = vec4(fogged(particle.rgb, depth), particle.a);
#endif
}
#endif

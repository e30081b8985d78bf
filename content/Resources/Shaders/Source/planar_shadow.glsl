// Flattens a mesh along _LightDir.xyz onto the level plane at the height _LightDir.w.

varying float strength;
varying float height;

#ifdef VERTEX
uniform vec4 _LightDir;
uniform float _ShadowFalloff;

const float lift = 0.03;
const float leastSlope = 0.15; // Also makes a light with no direction shine straight down.
const float strengthAtTop = 0.45;

void main() {
    vec3 world = worldPosition();
    height = world.y - _LightDir.w;
    world.xz += _LightDir.xz * height / max(-_LightDir.y, leastSlope);
    world.y = _LightDir.w + lift;
    gl_Position = toClip(world);
    strength = 1.0 - clamp(fogDepth(world), 0.0, fogLimit);
#ifdef _FadeByHeight
    strength *= mix(1.0, strengthAtTop, saturate(height / max(_ShadowFalloff, 0.001)));
#endif
}

#else
uniform vec4 _ShadowColor;

void main() {
#ifdef _UpperGround
    if (height < -0.01)
        discard;
#endif
    fragment = vec4(_ShadowColor.rgb, _ShadowColor.a * strength);
}
#endif

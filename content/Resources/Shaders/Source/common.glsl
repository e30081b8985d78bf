// Put in front of every source. A source is compiled twice: with VERTEX defined, and with FRAGMENT.
// All colours are in display (sRGB) space.

precision highp float;

layout(std140) uniform View {
    mat4 worldToClip;
    vec3 eyePosition;
    float seconds;
    vec3 eyeForward;
    float fogStart;
    vec3 sunDirection; // The way the light travels.
    float fogPerUnit;
    vec3 sunColor;
    vec3 ambientSky;
    vec3 ambientGround;
    vec3 fogColor;
    float fogLimit;
};

uniform vec4 _Color;

#ifdef VERTEX
#define varying out

layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in vec4 color;
layout(location = 3) in vec2 uv;
layout(location = 4) in vec2 lightmapUv;

uniform mat4 objectToWorld;
uniform mat3 normalToWorld;
uniform vec4 _MainTex_ST;

vec3 worldPosition() { return (objectToWorld * vec4(position, 1.0)).xyz; }
vec3 worldNormal() { return normalize(normalToWorld * normal); }
vec4 toClip(vec3 world) { return worldToClip * vec4(world, 1.0); }
vec2 mainUv() { return uv * _MainTex_ST.xy + _MainTex_ST.zw; }

// Left unclamped, so that it interpolates truly across a large triangle.
float fogDepth(vec3 world) { return (dot(world - eyePosition, eyeForward) - fogStart) * fogPerUnit; }

#else
#define varying in

out vec4 fragment;

// MAIN_TEX is defined when there is a main texture; without one nothing is sampled.
#ifdef MAIN_TEX
uniform sampler2D _MainTex;
vec4 mainTexel(vec2 at) { return texture(_MainTex, at); }
#else
vec4 mainTexel(vec2 at) { return vec4(1.0); }
#endif

float fogAmount(float depth) { return clamp(depth, 0.0, fogLimit); }
vec3 fogged(vec3 lit, float depth) { return mix(lit, fogColor, fogAmount(depth)); }
#endif

float saturate(float value) { return clamp(value, 0.0, 1.0); }

// Close to pow(value, power) for a value from 0 to 1, at a fraction of the cost.
float sharpen(float value, float power) { return value / (power - power * value + value); }

// The sun fills what the ambient light leaves, so that full sun shows a colour a touch brighter than it is.
vec3 daylight(vec3 facing, vec3 toLight, vec3 lightColor) {
    vec3 ambient = mix(ambientGround, ambientSky, facing.y * 0.5 + 0.5);
    return ambient + lightColor * saturate(dot(facing, toLight)) * (1.12 - ambient);
}

// The sun's shadow map: a depth picture of the world seen from the sun. A surface is in the
// light as far as the map's depths at its place lie beyond it; with SHADOW_TAPS 4, four filtered
// samples around the place give the shadow a softer edge (percentage-closer filtering), with 1
// one sample (itself a 2x2 filter), with 0 there are no shadows. The taps are a constant of the
// program, not a uniform: a software renderer runs both sides of every branch.
#ifndef SHADOW_TAPS
#define SHADOW_TAPS 0
#endif
#if SHADOW_TAPS > 0
uniform sampler2DShadow uShadowMap;
uniform float uShadowTexel;  // one texel of the map, in map coordinates
#endif

float sunlit(vec4 place) {
#if SHADOW_TAPS == 0
    return 1.0;
#else
    // Around the map its border reads as farthest depth, so that all there is lit; a place
    // beyond the map's far side is held at it.
    vec3 at = place.xyz / place.w;
    at.z = min(at.z, 1.0);
#if SHADOW_TAPS == 1
    return texture(uShadowMap, at);
#else
    float d = 0.75 * uShadowTexel;
    return 0.25 * (texture(uShadowMap, vec3(at.xy + vec2(-d, -d), at.z)) +
                   texture(uShadowMap, vec3(at.xy + vec2(d, -d), at.z)) +
                   texture(uShadowMap, vec3(at.xy + vec2(-d, d), at.z)) +
                   texture(uShadowMap, vec3(at.xy + vec2(d, d), at.z)));
#endif
#endif
}

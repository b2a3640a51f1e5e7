// The sun's shadow map: a depth picture of the world seen from the sun. A surface is in the
// light as far as the map's depths at its place lie beyond it; several filtered samples around
// the place give the shadow a soft edge (percentage-closer filtering).
uniform sampler2DShadow uShadowMap;
uniform float uShadowTexel;  // one texel of the map, in map coordinates
uniform int uShadowTaps;     // 1, 4 or 9 samples; 0: no shadows at all

float sunlit(vec4 place) {
    if (uShadowTaps == 0) return 1.0;
    vec3 at = place.xyz / place.w;
    if (any(lessThan(at, vec3(0.0))) || any(greaterThan(at, vec3(1.0)))) return 1.0;
    if (uShadowTaps == 1) return texture(uShadowMap, at);
    float sum = 0.0;
    int side = uShadowTaps == 4 ? 2 : 3;
    float start = -0.5 * float(side - 1);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            vec2 offset = (vec2(x, y) + start) * 1.5 * uShadowTexel;
            sum += texture(uShadowMap, vec3(at.xy + offset, at.z));
        }
    }
    return sum / float(side * side);
}

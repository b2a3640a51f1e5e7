in vec3 vNormal;
in vec3 vWorld;
in vec2 vUv;
in vec4 vColor;
in vec4 vShadow;
in vec4 vFog;
in vec3 vPlace;
in vec3 vFacing;
uniform float uRoughness;
uniform float uUnlit;
out vec4 fragColor;
void main() {
    vec3 n = normalize(vNormal);
    vec3 albedo = vColor.rgb * surfaceGrain(vPlace, vFacing, vUv);
    float facing = max(dot(n, -uSunDirection), 0.0);
    float sun = facing > 0.0 ? facing * sunlit(vShadow) : 0.0;
    vec3 lit = albedo * (ambientOn(n) + uSunColor * sun);
    // A smooth surface (a gun's metal, a helmet) shows a small highlight; a rough one (most of
    // the world) none, and skips the sums.
    if (uRoughness < 1.0) {
        vec3 halfway = normalize(normalize(uEye - vWorld) - uSunDirection);
        float shine = pow(max(dot(n, halfway), 0.0), mix(64.0, 4.0, uRoughness));
        lit += uSunColor * ((1.0 - uRoughness) * 0.35 * shine * step(0.0001, sun));
    }
    vec3 color = mix(lit, albedo, uUnlit);
    fragColor = vec4(shown(fogged(color, vFog)), vColor.a);
}

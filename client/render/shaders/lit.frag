in vec2 vUv;
in vec4 vColor;
in vec3 vAmbient;
in float vFacing;
in vec4 vShadow;
in vec4 vFog;
in vec3 vPlace;
in vec3 vTurn;
#ifdef SHINE
in vec3 vNormal;
in vec3 vWorld;
uniform float uRoughness;
#endif
out vec4 fragColor;
void main() {
    vec3 albedo = vColor.rgb * surfaceGrain(vPlace, vTurn, vUv);
    float sun = vFacing * sunlit(vShadow);
    vec3 lit = albedo * (vAmbient + uSunColor * sun);
#ifdef SHINE
    // A smooth surface (a gun's metal, a helmet) shows a small highlight where the sun reaches it.
    vec3 n = normalize(vNormal);
    vec3 halfway = normalize(normalize(uEye - vWorld) - uSunDirection);
    float shine = pow(max(dot(n, halfway), 0.0), mix(64.0, 4.0, uRoughness));
    lit += uSunColor * ((1.0 - uRoughness) * 0.35 * shine * step(0.0001, sun));
#endif
    fragColor = vec4(shown(fogged(lit, vFog)), vColor.a);
}

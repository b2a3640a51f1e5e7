in vec3 vNormal;
in vec3 vWorld;
in vec2 vUv;
in vec4 vColor;
in vec4 vShadow;
uniform float uRoughness;
uniform float uUnlit;
out vec4 fragColor;
void main() {
    vec3 n = normalize(vNormal);
    vec3 albedo = linearOf(vColor.rgb);
    float facing = max(dot(n, -uSunDirection), 0.0);
    float sun = facing > 0.0 ? facing * sunlit(vShadow) : 0.0;
    // A smooth surface (a gun's metal, a helmet) shows a small highlight; a rough one none.
    vec3 halfway = normalize(normalize(uEye - vWorld) - uSunDirection);
    float shine = pow(max(dot(n, halfway), 0.0), mix(64.0, 4.0, uRoughness));
    float highlight = (1.0 - uRoughness) * 0.35 * shine * step(0.0001, sun);
    vec3 lit = albedo * (ambientOn(n) + uSunColor * sun) + uSunColor * highlight;
    vec3 color = mix(lit, albedo, uUnlit);
    fragColor = vec4(shown(fogged(color, vWorld)), vColor.a);
}

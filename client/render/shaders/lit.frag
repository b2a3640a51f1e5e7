in vec3 vNormal;
in vec3 vWorld;
in vec2 vUv;
in vec4 vColor;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uEye;
uniform float uRoughness;
uniform float uUnlit;
out vec4 fragColor;
void main() {
    vec3 n = normalize(vNormal);
    float facing = max(dot(n, -uLightDirection), 0.0);
    // A smooth surface (a gun's metal, a helmet) shows a small highlight; a rough one none.
    vec3 halfway = normalize(normalize(uEye - vWorld) - uLightDirection);
    float shine = pow(max(dot(n, halfway), 0.0), mix(64.0, 4.0, uRoughness));
    float highlight = (1.0 - uRoughness) * 0.35 * shine * step(0.0001, facing);
    vec3 lit = vColor.rgb * (uAmbient + uLightColor * facing) + uLightColor * highlight;
    fragColor = vec4(mix(lit, vColor.rgb, uUnlit), vColor.a);
}

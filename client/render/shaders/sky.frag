// The sky behind the world: the corners' gradient, the sun's disc and the clouds, read from the
// noise once (CLOUD_SAMPLES 1) or at two scales (2), or blended from the corners' (0).
in vec3 vRay;
in vec3 vSky;
#if CLOUD_SAMPLES == 0
in float vCover;
#endif
uniform vec3 uCloudColor;
out vec4 fragColor;

void main() {
    vec3 ray = normalize(vRay);
    float towardSun = dot(ray, -uSunDirection);
    vec3 color = vSky + uSunColor * 4.0 * smoothstep(0.9995, 0.9998, towardSun);
#if CLOUD_SAMPLES == 0
    float cover = vCover;
#else
    vec2 at = cloudPlace(ray);
    float shape = texture(uCloudNoise, at * 0.4).r;
#if CLOUD_SAMPLES == 2
    shape = 0.65 * shape + 0.35 * texture(uCloudNoise, at * 1.1 + 0.37).r;
#endif
    float cover = cloudCover(shape, ray);
#endif
    vec3 lit = uCloudColor * (0.75 + 0.35 * max(towardSun, 0.0));
    fragColor = vec4(shown(mix(color, lit, cover * 0.9)), 1.0);
}

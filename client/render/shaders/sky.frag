// The sky behind the world: its gradient, the sun's disc and clouds drifting on a high layer.
in vec3 vRay;
uniform float uTime;      // seconds, for the clouds' drift
uniform float uClouds;    // cover, 0 to 1
uniform vec3 uCloudColor;
out vec4 fragColor;

uniform sampler2D uCloudNoise;  // layered noise that tiles, 0 to 1

void main() {
    vec3 ray = normalize(vRay);
    vec3 color = skyAlong(ray);
    float towardSun = dot(ray, -uSunDirection);
    color += uSunColor * 4.0 * smoothstep(0.9995, 0.9998, towardSun);
    if (ray.y > 0.02 && uClouds > 0.0) {
        // The clouds' layer, 1 km up, in units of 500 m, seen along the ray; thinner towards the
        // horizon.
        vec2 at = ray.xz / ray.y * 1.2 + vec2(uTime * 0.01, uTime * 0.004);
        float shape = 0.65 * texture(uCloudNoise, at * 0.4).r +
                      0.35 * texture(uCloudNoise, at * 1.1 + 0.37).r;
        float cover = smoothstep(1.0 - uClouds, 1.15 - uClouds * 0.6, shape);
        cover *= smoothstep(0.02, 0.25, ray.y);
        vec3 lit = uCloudColor * (0.75 + 0.35 * max(towardSun, 0.0));
        color = mix(color, lit, cover * 0.9);
    }
    fragColor = vec4(shown(color), 1.0);
}

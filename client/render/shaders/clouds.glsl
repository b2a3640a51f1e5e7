// The clouds drifting on a high layer, 1 km up, seen along a view ray: layered noise that tiles.
uniform float uTime;            // seconds, for the clouds' drift
uniform float uClouds;          // cover, 0 to 1
uniform sampler2D uCloudNoise;  // 0 to 1

// Where the unit `ray` meets the layer, in units of 500 m.
vec2 cloudPlace(vec3 ray) {
    return ray.xz / max(ray.y, 0.02) * 1.2 + vec2(uTime * 0.01, uTime * 0.004);
}

// How much of the sky along `ray` clouds of the noise's `shape` cover, 0 to 1: thinner towards
// the horizon and gone below it.
float cloudCover(float shape, vec3 ray) {
    float cover = smoothstep(1.0 - uClouds, 1.15 - uClouds * 0.6, shape);
    return cover * smoothstep(0.02, 0.25, ray.y);
}

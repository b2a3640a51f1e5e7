// The light and air every world shader shares: colours in linear light, the sky's gradient with
// the glow around the sun, and the fog that takes the sky's colour at the horizon, so that far
// ground melts into the sky behind it. Uniforms are linear; client::FrameLight sets them. Both
// stages of a program include it (a vertex shader works out the fog, its fragment shader shows).
// A program made with ENCODE_SRGB defined draws into a frame buffer that stores what it is
// given (no sRGB frame buffer): it encodes the picture itself.
uniform vec3 uEye;
uniform vec3 uSunDirection;  // the way the sunlight travels
uniform vec3 uSunColor;
uniform vec3 uSkyLight;
uniform vec3 uGroundLight;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform float uFogDensity;  // per metre
uniform vec4 uFlash;        // a point of light for a moment: its place and its reach (0: none)
uniform vec3 uFlashColor;

vec3 linearOf(vec3 srgb) {
    return pow(srgb, vec3(2.2));
}

vec3 shown(vec3 linear) {
#ifdef ENCODE_SRGB
    return pow(clamp(linear, 0.0, 1.0), vec3(1.0 / 2.2));
#else
    return linear;
#endif
}

// The sky along a unit ray: the horizon's colour fading into the zenith's, and the sun's glow.
// The glow's powers are products: a software renderer works a pow out as a logarithm and an
// exponential.
vec3 skyAlong(vec3 ray) {
    float height = clamp(ray.y, 0.0, 1.0);
    vec3 sky = mix(uHorizon, uZenith, sqrt(height));
    float t = max(dot(ray, -uSunDirection), 0.0);
    float t3 = t * t * t;
    float t12 = t3 * t3 * t3 * t3;
    return sky + uSunColor * (0.35 * t12 + 0.12 * t3);
}

// The light from the whole sky on a surface facing `normal`: the sky's from above, the ground's
// bounce from below.
vec3 ambientOn(vec3 normal) {
    return mix(uGroundLight, uSkyLight, normal.y * 0.5 + 0.5);
}

// The flash's light on a surface at `world` facing `normal`: fading to nothing at its reach, and
// some of it on faces turned away (a flash lights the smoke and dust around it too).
vec3 flashOn(vec3 world, vec3 normal) {
    if (uFlash.w <= 0.0) return vec3(0.0);
    vec3 toLight = uFlash.xyz - world;
    float d = length(toLight);
    float reach = max(1.0 - d / uFlash.w, 0.0);
    float facing = max(dot(normal, toLight / max(d, 1e-4)), 0.0);
    return uFlashColor * (reach * reach * (0.25 + 0.75 * facing));
}

// The fog between the eye and `world`: its colour (rgb) and how much of what lies there shows
// through it (a). Worked out per vertex: a software renderer pays for every pixel's share.
vec4 fogTo(vec3 world) {
    vec3 toPoint = world - uEye;
    float thickness = uFogDensity * length(toPoint);
    vec3 level = normalize(vec3(toPoint.x, 0.0, toPoint.z) + vec3(0.0, 1e-4, 0.0));
    return vec4(skyAlong(level), exp(-thickness * thickness));
}

vec3 fogged(vec3 color, vec4 fog) {
    return mix(fog.rgb, color, fog.a);
}

// A surface's texture: a tiling picture laid in metres of the model's own space on the plane its
// face turns to most (a box's sides, a ground's top, a cliff's face), so that a box scaled to a
// field keeps the grain's size and a moving figure carries its pattern. The sample is divided by
// the picture's mean colour: the texture adds grain to the colour the model is given and keeps
// it on average. A surface without a texture is given a white picture whose mean is one.
// A model whose corners carry their own texture coordinates (a file made in a modelling program)
// is laid by them instead. A ground blends its own texture to its gentle slopes' and its steep
// slopes' by the weights its vertices carry there (client::TerrainMeshes: dirt, then rock).
uniform sampler2D uSurface;
uniform vec3 uSurfaceMean;
uniform float uSurfaceMetres;  // the span one repeat covers
uniform sampler2D uGentle;
uniform vec3 uGentleMean;
uniform float uGentleMetres;
uniform sampler2D uSteep;
uniform vec3 uSteepMean;
uniform float uSteepMetres;
// How the texture is laid (client::SurfaceUniforms::Laying): 0 in metres, 1 by the corners' own
// coordinates, 2 in metres with a ground's slopes blended.
uniform int uLaying;

// The gradients are taken before any branch: a sample in a branch that neighbouring pixels may
// skip has no derivatives of its own.
vec3 grainOf(sampler2D picture, vec3 mean, float metres, vec2 across, vec2 dx, vec2 dy) {
    return textureGrad(picture, across / metres, dx / metres, dy / metres).rgb / mean;
}

vec3 surfaceGrain(vec3 place, vec3 facing, vec2 uv) {
    if (uLaying == 1) return grainOf(uSurface, uSurfaceMean, 1.0, uv, dFdx(uv), dFdy(uv));
    vec2 slopes = uv;
    vec3 a = abs(facing);
    vec2 across = a.x >= a.y && a.x >= a.z ? place.zy : (a.y >= a.z ? place.xz : place.xy);
    vec2 dx = dFdx(across), dy = dFdy(across);
    vec3 grain = grainOf(uSurface, uSurfaceMean, uSurfaceMetres, across, dx, dy);
    // Level ground, most of a field, samples its own texture alone.
    bool blend = uLaying == 2;
    if (blend && slopes.x > 0.0) {
        vec3 gentle = grainOf(uGentle, uGentleMean, uGentleMetres, across, dx, dy);
        grain = mix(grain, gentle, slopes.x);
    }
    if (blend && slopes.y > 0.0) {
        grain = mix(grain, grainOf(uSteep, uSteepMean, uSteepMetres, across, dx, dy), slopes.y);
    }
    return grain;
}

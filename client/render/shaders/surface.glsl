// A surface's texture: a tiling picture laid in metres of the model's own space on the plane its
// face turns to most (a box's sides, a ground's top, a cliff's face), so that a box scaled to a
// field keeps the grain's size and a moving figure carries its pattern. The sample is divided by
// the picture's mean colour: the texture adds grain to the colour the model is given and keeps
// it on average. A surface without a texture is given a white picture whose mean is one.
// A model whose corners carry their own texture coordinates (a file made in a modelling program)
// is laid by them instead (uOwnUvs).
// A program made with GROUND defined draws sloped ground: it blends its own texture to its
// gentle slopes' and its steep slopes' by the weights its vertices carry (client::TerrainMeshes:
// dirt, then rock). Level ground is drawn without it, its own texture alone.
uniform sampler2D uSurface;
uniform vec3 uSurfaceMean;
uniform float uSurfaceMetres;  // the span one repeat covers
uniform bool uOwnUvs;
#ifdef GROUND
uniform sampler2D uGentle;
uniform vec3 uGentleMean;
uniform float uGentleMetres;
uniform sampler2D uSteep;
uniform vec3 uSteepMean;
uniform float uSteepMetres;
#endif

// `uv`: the corners' own coordinates, or a ground's slopes' weights. Both ways of laying are
// worked out and one is chosen: a branch would cost a software renderer both and the sample.
vec3 surfaceGrain(vec3 place, vec3 facing, vec2 uv) {
    vec3 a = abs(facing);
    vec2 across = a.x >= a.y && a.x >= a.z ? place.zy : (a.y >= a.z ? place.xz : place.xy);
    vec2 at = uOwnUvs ? uv : across / uSurfaceMetres;
    vec3 grain = texture(uSurface, at).rgb / uSurfaceMean;
#ifdef GROUND
    grain = mix(grain, texture(uGentle, across / uGentleMetres).rgb / uGentleMean, uv.x);
    grain = mix(grain, texture(uSteep, across / uSteepMetres).rgb / uSteepMean, uv.y);
#endif
    return grain;
}

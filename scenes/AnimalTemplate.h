#pragma once

#include "engine/core/Math.h"

namespace engine {
class Object;
class Runtime;
}  // namespace engine

namespace scenes {

struct HuntAnimal;
struct HuntArea;
struct HuntKind;

// Height above an animal's feet that a shot at its chest aims for.
float aimHeight(const engine::Object& animal);

// An animal of the hunting scene under `parent`, at `origin` + its position, named after its
// kind and `number` ("Deer2"): the walker on the
// navigation mesh, its body box on layer 24, the clip player, the skinned body named after the
// kind ("Deer", "Bear", "Rhino", "Rabbit") and its damage receiver. `area` may be null.
engine::Object& buildAnimal(engine::Runtime& runtime, engine::Object& parent,
                            const HuntAnimal& wanted, const HuntKind& kind, const HuntArea* area,
                            engine::Vec3 origin, int number);

}  // namespace scenes

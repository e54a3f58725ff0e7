#pragma once
// Designs and listings store Windows font names; these substitutions make them resolve
// to the metric twins installed here.
namespace plat {
void registerFontSubstitutions();
}

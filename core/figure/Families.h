// The generator's families of designed-looking figures. Each family is a small generator that
// draws one figure from a few choices made with the random source; the figure still has to
// pass the rules, and most families are built so that it usually does.
#pragma once

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "core/figure/Choices.h"
#include "core/figure/Figure.h"

namespace unbroken::figures {

struct Family {
    std::string name;
    std::function<Figure(Choices&)> draw;
};

const std::vector<Family>& Families();

}  // namespace unbroken::figures

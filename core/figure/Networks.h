// Generator families cut from a regular network of candidate lines (a square grid with
// diagonals, a triangle grid, rings and spokes): a random part of the network, made one piece
// with at most two odd points. They give many figures that differ in how their lines meet,
// which is what makes one puzzle unlike another.
#pragma once

#include "core/figure/Choices.h"
#include "core/figure/Figure.h"

namespace unbroken::figures {

Figure GridNetwork(Choices& random);
Figure TriangleNetwork(Choices& random);
Figure RingNetwork(Choices& random);

}  // namespace unbroken::figures

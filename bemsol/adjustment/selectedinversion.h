#pragma once

#include "blockcolumns.h"

// Turns the Cholesky factor L of N, in place, into the blocks of N⁻¹ on the pattern of
// L + Lᵀ: every diagonal block and every block where L has one. Those are all that the
// statistics need (each point, and each pair of points joined by an equation, since N's
// pattern lies inside L's), and they cost about what the factorisation did, where the whole
// inverse would be dense. False when L's pattern is not that of a Cholesky factor.
bool InvertOnPattern(BlockColumns& factor);

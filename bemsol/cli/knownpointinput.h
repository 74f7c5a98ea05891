#pragma once

#include "geodesy/geodesymodels.h"
#include "geodesy/knownpointposition.h"
#include "model/outcome.h"

class Document;
struct CliArguments;

// The known points and geodesy models of a command that takes --known FILE.csv,
// --semidynamic FILE.par and --geoid FILE: each file the line names, else what the
// project file keeps, read and resolved (heights, 今期 positions). Without known points
// no file is read. A refusal names the file and its row or line, or the point the .par
// file does not cover; a file the project keeps that cannot be read is left out with a
// warning on standard error, so that a moved file does not stop the work.
struct KnownPointInput
{
    KnownPointPositions positions; // empty when neither the line nor the project gives any
    GeodesyModels models;
};

Result<KnownPointInput> ReadKnownPointInput(const CliArguments& arguments,
                                            const Document& document);

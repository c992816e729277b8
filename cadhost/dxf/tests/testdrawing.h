#pragma once
// A drawing that holds every entity kind, table and extended data the
// drawing database models, on layers of distinct colours.

#include "cadhost/engine/database.h"

#include <QString>

#include <memory>
#include <vector>

struct TestLayer {
    const char* name;
    int color;
};
// The layers that hold visible entities, with their colours.
const std::vector<TestLayer>& TestDrawingLayers();

std::unique_ptr<cadhost::Database> MakeTestDrawing();

// A canonical text of every block's entities and the tables: two drawings
// with the same text hold the same things.
QString DescribeDrawing(const cadhost::Database& db);

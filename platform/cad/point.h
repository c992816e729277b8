#pragma once
// A point of the drawing as the automation passes it: three doubles (an
// array of three numbers on the wire). The client's own type: the drawing
// host converts it to and from its engine's.

#include <QMetaType>

#include <array>

namespace cad {

struct Point3 {
    double x = 0, y = 0, z = 0;
    Point3() = default;
    Point3(double x_, double y_, double z_ = 0) : x(x_), y(y_), z(z_) {}
    Point3 operator+(const Point3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    Point3 operator-(const Point3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    Point3 operator*(double k) const { return {x * k, y * k, z * k}; }
    bool operator==(const Point3& o) const { return x == o.x && y == o.y && z == o.z; }
    std::array<double, 3> ToArray() const { return {x, y, z}; }
};

} // namespace cad

Q_DECLARE_METATYPE(cad::Point3)

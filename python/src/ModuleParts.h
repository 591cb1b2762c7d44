#pragma once

// What the parts of the module's compiled half share: pybind11, the arrays
// they take, and the function each part defines its routines with.

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

namespace termalis::python {

namespace py = pybind11;

// An array of doubles as the routines read it: C order, converted when it is not.
using Doubles = py::array_t<double, py::array::c_style | py::array::forcecast>;

// The comfort models over arrays and the comfort zone's grid.
void DefineComfort(py::module_& m);
// Comfort by the standards over arrays, and their local discomfort indices.
void DefineStandardComfort(py::module_& m);
// The readings and analyses of a climate file.
void DefineClimate(py::module_& m);
// The moist-air routines, vectorised.
void DefinePsychro(py::module_& m);

}  // namespace termalis::python

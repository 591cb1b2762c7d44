// The compiled half of the Python module termalis: the comfort models over
// arrays, the moist-air routines, and the readings and analyses of a climate
// file, each through the core's routines, as the tool's are. The pure-Python
// half (termalis/__init__.py) broadcasts the arguments and builds the
// DataFrames.

#include "ModuleParts.h"

PYBIND11_MODULE(_termalis, m) {
  using namespace termalis::python;
  m.doc() = "As rotinas de Termalis que o pacote termalis chama; use o pacote.";
  m.attr("__version__") = TERMALIS_VERSION;
  DefineComfort(m);
  DefineStandardComfort(m);
  DefineClimate(m);
  py::module_ psychro = m.def_submodule("psychro", "Propriedades do ar úmido, vetorizadas como as funções do numpy.");
  DefinePsychro(psychro);
}

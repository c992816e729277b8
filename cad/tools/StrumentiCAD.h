#pragma once
// The drawing tools join the program: the commands of the CAD's menu that
// open their forms, and the give-way rows of the leg drawing. Called once
// by the program's main.

namespace kyklocad {

void RegistraStrumentiCAD();

} // namespace kyklocad

#pragma once
// Makes the project data pages available to the traffic program's window
// switch, under their role names.
void RegistraFinestreDati();

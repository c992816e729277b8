#pragma once
// Makes the results pages known to the window manager.
void RegistraFinestreRisultati();

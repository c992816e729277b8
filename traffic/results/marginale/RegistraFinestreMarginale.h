#pragma once
// Registers the marginal-analysis results page with the program's windows.
void RegistraFinestreMarginale();

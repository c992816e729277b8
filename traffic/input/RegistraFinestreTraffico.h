#pragma once
// Makes the traffic data pages (leg geometry, traffic curve and per-segment
// traffic, turning matrix, options) available to the window switch, under
// their role names.
void RegistraFinestreTraffico();

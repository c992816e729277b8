# Leg entry geometry, traffic curves, per-segment traffic, the turning matrix,
# the imports from other projects and the options page, with the pictures
# they show (drawn by the program; the help pages are the shell's).
kyklo_library(kyklo_traffic_datitraffico
  SOURCES PaginaTraffico.cpp DisegniTraffico.cpp CurvaTraffico.cpp
          frmParametriRamo.cpp frmPreviewRami.cpp
          frmDatiTraffico.cpp frmDatiTrafficoST.cpp
          frmMatriceSvolte.cpp frmPreviewMatriceSvolte.cpp
          frmOpzioni.cpp RegistraFinestreTraffico.cpp
  DEPS kyklo_traffic_input kyklo_traffic_shell kyklo_engine kyklo_chart kyklo_project kyklo_forms kyklo_common Qt6::Widgets)

kyklo_test(traffic_datitraffico_test
  SOURCES tests/paginetraffico.h tests/parametriramo_test.cpp tests/curva_test.cpp
          tests/datitraffico_test.cpp tests/datitrafficost_test.cpp tests/matrice_test.cpp
          tests/opzioni_test.cpp tests/importazioni_test.cpp tests/albero_traffico_test.cpp
  DEPS kyklo_traffictestsupport kyklo_traffic_datitraffico kyklo_traffic_input kyklo_traffic_shell kyklo_registry)

# Not a test: the pages under a real X server, written to PNG.
kyklo_screenshot(traffic_datitraffico_screenshot
  SOURCES tests/screenshot_traffico.cpp
  DEPS kyklo_traffic_datitraffico kyklo_system)

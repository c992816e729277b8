; KykloDraw: the commands of KykloCAD's menu and toolbar.
; Each sets USERI1 to the command's number; KykloCAD runs the command
; when it hears the change.
KykloInfo=USERI1 1
KykloOpzioni=USERI1 2
KykloPdf=USERI1 3
KykloInserisci=USERI1 4
KykloSegnaletica=USERI1 5
KykloComputo=USERI1 6
KykloParticolari=USERI1 7
KykloVerifiche=USERI1 8
KykloModifica=USERI1 9
KykloRipristina=USERI1 10
KykloRecupera=USERI1 10

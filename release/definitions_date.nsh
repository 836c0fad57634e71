; The date a definition file carries ([Main] D, day.month.year) as one number, year first;
; 0 when the file has none or it cannot be read. The Scoop manifest's script reads a date by the
; same rule (scripts/definition_dates.py); a system test holds the two to each other on a table
; of files. Needs LogicLib.nsh and WordFunc.nsh.
Function DefinitionsDate
  Exch $0
  Push $1
  Push $2
  Push $3
  ReadINIStr $0 "$0" "Main" "D"
  ${WordFind} $0 "." "+1" $1
  ${WordFind} $0 "." "+2" $2
  ${WordFind} $0 "." "+3" $3
  IntOp $1 $1 + 0
  IntOp $2 $2 + 0
  IntOp $3 $3 + 0
  ${If} $1 < 1
  ${OrIf} $1 > 31
  ${OrIf} $2 < 1
  ${OrIf} $2 > 12
  ${OrIf} $3 < 1
    StrCpy $0 0
  ${Else}
    IntOp $0 $3 * 10000
    IntOp $2 $2 * 100
    IntOp $0 $0 + $2
    IntOp $0 $0 + $1
  ${EndIf}
  Pop $3
  Pop $2
  Pop $1
  Exch $0
FunctionEnd

{ Free Pascal's FormatDateTime with the Czech settings, as the oracle of the differential test
  of our date-time patterns: reads lines "pattern<TAB>yyyy-mm-dd hh:nn:ss.zzz" and writes each
  date formatted by its pattern, one line each. Texts stay UTF-8 bytes throughout. }
{$mode objfpc}{$H+}
program format_oracle;

uses
  SysUtils;

const
  ShortDays: array[1..7] of string = ('ne', 'po', 'út', 'st', 'čt', 'pá', 'so');
  LongDays: array[1..7] of string =
    ('neděle', 'pondělí', 'úterý', 'středa', 'čtvrtek', 'pátek', 'sobota');
  ShortMonths: array[1..12] of string =
    ('led', 'úno', 'bře', 'dub', 'kvě', 'čvn', 'čvc', 'srp', 'zář', 'říj', 'lis', 'pro');
  LongMonths: array[1..12] of string =
    ('leden', 'únor', 'březen', 'duben', 'květen', 'červen', 'červenec', 'srpen', 'září',
     'říjen', 'listopad', 'prosinec');

function CzechSettings: TFormatSettings;
var
  i: Integer;
begin
  Result := DefaultFormatSettings;
  for i := 1 to 7 do
  begin
    Result.ShortDayNames[i] := ShortDays[i];
    Result.LongDayNames[i] := LongDays[i];
  end;
  for i := 1 to 12 do
  begin
    Result.ShortMonthNames[i] := ShortMonths[i];
    Result.LongMonthNames[i] := LongMonths[i];
  end;
  Result.ShortDateFormat := 'd.M.yyyy';
  Result.LongDateFormat := 'd. MMMM yyyy';
  Result.ShortTimeFormat := 'h:mm';
  Result.LongTimeFormat := 'h:mm:ss';
  Result.DateSeparator := '.';
  Result.TimeSeparator := ':';
  Result.TimeAMString := 'dop.';
  Result.TimePMString := 'odp.';
end;

{ "yyyy-mm-dd hh:nn:ss.zzz" }
function ParseMoment(const Text: string): TDateTime;
begin
  Result := ComposeDateTime(
    EncodeDate(StrToInt(Copy(Text, 1, 4)), StrToInt(Copy(Text, 6, 2)), StrToInt(Copy(Text, 9, 2))),
    EncodeTime(StrToInt(Copy(Text, 12, 2)), StrToInt(Copy(Text, 15, 2)),
      StrToInt(Copy(Text, 18, 2)), StrToInt(Copy(Text, 21, 3))));
end;

var
  Settings: TFormatSettings;
  Line: string;
  Tab: Integer;
begin
  Settings := CzechSettings;
  while not Eof(Input) do
  begin
    ReadLn(Line);
    Tab := LastDelimiter(#9, Line);
    WriteLn(FormatDateTime(Copy(Line, 1, Tab - 1),
      ParseMoment(Copy(Line, Tab + 1, Length(Line))), Settings));
  end;
end.

<!DOCTYPE html>
<html lang="cs"><head><meta charset="utf-8"><title>Teplotní rekordy</title></head>
<body>
<h1>Teplotní rekordy</h1>
<table>
<tr><th>Zorbit</th><th>Nejvyšší teplota</th><th>Nejnižší teplota</th></tr>
<tr><td>Praha-Ruzyně</td><td>37,9 °C</td><td>−27,1 °C</td></tr>
<tr><td>Brno-Tuřany</td><td>38,0 °C</td><td>−25,4 °C</td></tr>
<tr><td>Sněžka</td><td>28,2 °C</td><td>−31,3 °C</td></tr>
</table>
<p>Ukázková data.</p>
</body></html>

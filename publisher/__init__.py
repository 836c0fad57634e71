"""The data server: observations and forecasts into the static files the monitor reads."""

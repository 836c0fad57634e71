"""The system tests' harness: Wine, the probe, the sample servers and the programs' windows."""

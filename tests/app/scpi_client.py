#!/usr/bin/python3
"""The window test's client: PyVISA over loopback, as a test bench drives the
window. Prints what it read as one JSON object."""
import json
import sys

import pyvisa

scope = pyvisa.ResourceManager("@py").open_resource(
    f"TCPIP::127.0.0.1::{sys.argv[1]}::SOCKET", read_termination="\n", write_termination="\n", timeout=10000)
result = {"idn": scope.query("*IDN?")}
scope.write(":TRIGger:LEVel 100;SLOPe NEGative;SLOPe POSitive")  # a rising edge
scope.write(":SINGle")
result["opc"] = scope.query("*OPC?")
result["status"] = scope.query(":TRIGger:STATus?")
result["settings"] = scope.query(":TRIG:LEV?;SLOP?;MODE?")
result["data"] = list(scope.query_binary_values(":WAVeform:DATA?", datatype="B", container=bytes))
result["preamble"] = scope.query(":WAVeform:PREamble?")
for name in ["VPP", "VMIN", "VMAX", "VAVerage", "FREQuency", "PERiod", "DUTYcycle"]:
    result[name] = float(scope.query(f":MEASure:{name}?"))
result["srate"] = float(scope.query(":ACQuire:SRATe?"))
result["acquisition"] = scope.query(":CHANnel1:LABel?;:ACQuire:ERRors?")
result["error"] = scope.query(":SYSTem:ERRor?")
print(json.dumps(result))

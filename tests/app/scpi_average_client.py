#!/usr/bin/python3
"""The averaging test's client: PyVISA over loopback turns averaging on, lets
the board stream, stops, and reads the mean as bytes and as words. Prints
what it read as one JSON object."""
import json
import sys
import time

import pyvisa

scope = pyvisa.ResourceManager("@py").open_resource(
    f"TCPIP::127.0.0.1::{sys.argv[1]}::SOCKET", read_termination="\n", write_termination="\n", timeout=10000)
scope.write(":ACQuire:TYPE AVERage;COUNt 8")
result = {"acquire": scope.query(":ACQuire:TYPE?;COUNt?")}
time.sleep(2)  # sweeps come meanwhile
scope.write(":STOP")
scope.query("*OPC?")
result["bytes"] = list(scope.query_binary_values(":WAVeform:DATA?", datatype="B", container=bytes))
scope.write(":WAVeform:FORMat WORD")
result["words"] = list(scope.query_binary_values(":WAVeform:DATA?", datatype="H", is_big_endian=True))
result["preamble"] = scope.query(":WAVeform:PREamble?")
result["error"] = scope.query(":SYSTem:ERRor?")
print(json.dumps(result))

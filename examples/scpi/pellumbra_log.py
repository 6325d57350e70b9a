#!/usr/bin/env python3
"""Takes single shots with Pellumbra over SCPI and logs each one's frequency
and Vpp to a CSV file, as a test bench logs a bench scope.

Start Pellumbra with its remote control on (pellumbra --port /dev/ttyACM0
--start --scpi, or Extras -> Schnittstelle -> "Fernsteuerung (SCPI)"), then:

    python3 pellumbra_log.py --shots 100 --output shots.csv

Needs PyVISA with its pure-Python backend (Debian: python3-pyvisa and
python3-pyvisa-py).
"""
import argparse
import csv
import sys

import pyvisa


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--resource", default="TCPIP::127.0.0.1::5025::SOCKET",
                        help="the instrument's VISA resource (default: %(default)s)")
    parser.add_argument("--shots", type=int, default=100, help="single shots to take (default: %(default)s)")
    parser.add_argument("--level", default="2.5V",
                        help="trigger level, in bits (0 to 255) or with V or mV (default: %(default)s)")
    parser.add_argument("--output", default="pellumbra_log.csv", help="the CSV file to write (default: %(default)s)")
    parser.add_argument("--timeout", type=float, default=10,
                        help="seconds a shot may take before the script gives up (default: %(default)s)")
    args = parser.parse_args()

    scope = pyvisa.ResourceManager("@py").open_resource(
        args.resource, read_termination="\n", write_termination="\n", timeout=int(args.timeout * 1000))
    print(scope.query("*IDN?"), file=sys.stderr)
    scope.write("*CLS")
    scope.write(f":TRIGger:LEVel {args.level};SLOPe POSitive")
    with open(args.output, "w", newline="") as file:
        log = csv.writer(file)
        log.writerow(["shot", "frequency_hz", "vpp_v"])
        for shot in range(1, args.shots + 1):
            scope.write(":SINGle")
            scope.query("*OPC?")  # answers once the shot's sweep is shown
            frequency, vpp = scope.query(":MEASure:FREQuency?;VPP?").split(";")
            log.writerow([shot, float(frequency), float(vpp)])
    scope.write(":TRIGger:MODE NORMal;:RUN")
    error = scope.query(":SYSTem:ERRor?")
    scope.close()
    if not error.startswith("0,"):
        print(f"the instrument reports: {error}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())

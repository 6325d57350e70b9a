#!/usr/bin/env python3
"""Takes single shots with Pellumbra over SCPI and logs each one's frequency
and Vpp to a CSV file, as a test bench logs a bench scope.

Start Pellumbra with its remote control on (pellumbra --port /dev/ttyACM0
--scpi, or Extras -> Schnittstelle -> "Fernsteuerung (SCPI)"), then:

    python3 pellumbra_log.py --shots 100 --output shots.csv

Each row is one shot's own sweep: a shot begins at a trigger after its
:SINGle, and *OPC? answers once it is whole. The script stops with a message
(exit status 1) when the port cannot be opened, when no data flows, or when
a shot does not come within --timeout seconds.

Needs PyVISA with its pure-Python backend (Debian: python3-pyvisa and
python3-pyvisa-py).
"""
import argparse
import csv
import sys
import time

import pyvisa

NOT_A_NUMBER = 9.9e37


class Refused(Exception):
    """The scope cannot take the shots; the message says why."""


def open_scope(resource, timeout):
    return pyvisa.ResourceManager("@py").open_resource(
        resource, read_termination="\n", write_termination="\n", timeout=int(timeout * 1000))


def check_errors(scope, doing):
    error = scope.query(":SYSTem:ERRor?")
    if not error.startswith("0,"):
        raise Refused(f"{doing}: the scope reports {error}")


def wait_for_data(scope, seconds):
    """Starts the acquisition and waits until samples arrive."""
    scope.write(":RUN")
    check_errors(scope, "starting")
    # The status speaks of the last second: one from before the start says nothing.
    time.sleep(1.2)
    deadline = time.monotonic() + seconds
    status = "NDAT"
    while time.monotonic() < deadline:
        status = scope.query(":TRIGger:STATus?")
        if status not in ("NDAT", "STOP"):
            return
        time.sleep(0.2)
    raise Refused(f"no data flows from the board (trigger status {status}): "
                  "check the port, the bit rate and that the board sends")


def take_shot(scope, args):
    scope.write(":SINGle")
    try:
        scope.query("*OPC?")  # once this shot's sweep is whole and shown
    except pyvisa.errors.VisaIOError:
        # The session still waits for the shot: a new one asks why.
        scope.close()
        scope = open_scope(args.resource, args.timeout)
        status = scope.query(":TRIGger:STATus?")
        scope.close()
        raise Refused(f"no shot within {args.timeout} s (trigger status {status}): "
                      "does the signal cross the trigger level?") from None
    check_errors(scope, "taking a shot")
    frequency, vpp = (float(value) for value in scope.query(":MEASure:FREQuency?;VPP?").split(";"))
    return (None if frequency >= NOT_A_NUMBER else frequency), vpp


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

    scope = open_scope(args.resource, args.timeout)
    print(scope.query("*IDN?"), file=sys.stderr)
    scope.write("*CLS")
    scope.write(f":TRIGger:LEVel {args.level};SLOPe POSitive")
    try:
        check_errors(scope, "setting the trigger")
        wait_for_data(scope, min(args.timeout, 3))
        with open(args.output, "w", newline="") as file:
            log = csv.writer(file)
            log.writerow(["shot", "frequency_hz", "vpp_v"])
            for shot in range(1, args.shots + 1):
                frequency, vpp = take_shot(scope, args)
                log.writerow([shot, "" if frequency is None else frequency, vpp])
        scope.write(":TRIGger:MODE NORMal;:RUN")
        check_errors(scope, "going on")
    except Refused as refusal:
        print(f"pellumbra_log: {refusal}", file=sys.stderr)
        return 1
    scope.close()
    return 0


if __name__ == "__main__":
    sys.exit(main())

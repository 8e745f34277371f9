"""What the refusal tests of the source checks share.

`check_refusals` writes a small tree of files into a temporary folder, runs
the check script on it and holds what it printed against what it must
refuse: exit code 1, exactly the expected refusal lines (those `is_refusal`
picks, in sorted order) and the summary line. It exits the test with the
faults found, or prints the check's lines.
"""
import os
import subprocess
import sys
import tempfile


def check_refusals(script, files, expected, is_refusal, summary):
    with tempfile.TemporaryDirectory() as root:
        for path, text in files.items():
            os.makedirs(os.path.join(root, os.path.dirname(path)), exist_ok=True)
            with open(os.path.join(root, path), "w") as f:
                f.write(text)
        run = subprocess.run([sys.executable, script, root], capture_output=True, text=True)
    lines = run.stdout.splitlines()
    faults = []
    if run.returncode != 1:
        faults.append(f"exit code {run.returncode}, not 1")
    refused = sorted(line for line in lines if is_refusal(line))
    if refused != expected:
        faults.append("refused:\n  " + "\n  ".join(refused) + "\nexpected:\n  " + "\n  ".join(expected))
    if summary not in lines:
        faults.append(f"no summary line: {summary}")
    if faults:
        print("\n".join(faults))
        print("the check printed:\n" + run.stdout + run.stderr)
        sys.exit(1)
    print("\n".join(lines))

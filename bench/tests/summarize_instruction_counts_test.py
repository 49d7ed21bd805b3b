#!/usr/bin/env python3
"""scripts/summarize-instruction-counts on made-up callgrind parts: the
process's, one per tick and named by lesson, and the display server's,
written at the marks in its request stream, which only their order ties to
the lessons."""
import os
import subprocess
import sys
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(__file__), "..", "..", "scripts", "summarize-instruction-counts")


def write_parts(folder, parts):
    """Writes callgrind parts numbered from 1 as callgrind writes them:
    callgrind.PID.N, so that file names sort 1, 10, 11, 2, ..."""
    os.makedirs(folder, exist_ok=True)
    for number, (trigger, instructions) in enumerate(parts, start=1):
        with open(os.path.join(folder, f"callgrind.4242.{number}"), "w", encoding="utf-8") as part:
            part.write(f"# callgrind format\nversion: 1\npid: 4242\npart: {number}\n\n"
                       f"desc: I1 cache:\ndesc: Trigger: {trigger}\n\nevents: Ir\nsummary: {instructions}\n")


def tick(lesson, instructions):
    return (f"Client Request: lesson {lesson} tick", instructions)


BETWEEN = ("--dump-before=ProcChangeActivePointerGrab", 9_000_000)


def server_tick(instructions):
    return ("--dump-before=ProcRecolorCursor", instructions)


class SummarizeInstructionCounts(unittest.TestCase):
    def test_the_servers_parts_follow_the_lessons_in_the_order_they_were_counted(self):
        with tempfile.TemporaryDirectory() as root:
            program, floor = os.path.join(root, "program"), os.path.join(root, "floor")
            # Lesson 4 ran before lesson 2; six ticks of lesson 4 put its
            # parts past part 9, where names no longer sort as numbers do.
            write_parts(program, [tick(4, 300)] * 6 + [tick(2, 100)] * 6)
            write_parts(floor, [tick(4, 200)] * 6 + [tick(2, 100)] * 6)
            write_parts(os.path.join(program, "server"),
                        [BETWEEN] + [server_tick(100)] * 6 + [BETWEEN] + [server_tick(50)] * 6)
            # The floor's server wrote one part more in lesson 2 than it had
            # ticks: those are not the same ticks.
            write_parts(os.path.join(floor, "server"),
                        [BETWEEN] + [server_tick(200)] * 6 + [BETWEEN] + [server_tick(50)] * 7 +
                        [("Program termination", 5_000_000)])
            out = subprocess.run([sys.executable, SCRIPT, "here", program, floor], check=True,
                                 capture_output=True, text=True).stdout
        self.assertIn("instructions here lesson 4 program_ticks 6 floor_ticks 6 total_ratio 1.5000", out)
        self.assertIn("instructions here lesson 4 server_ratio 0.5000 desktop_ratio 1.0000", out)
        self.assertIn("instructions here lesson 2 program_ticks 6 floor_ticks 6 total_ratio 1.0000", out)
        self.assertNotIn("lesson 2 server_ratio", out)
        self.assertIn("6 / 7   server parts against 6 / 6 ticks: not the same ticks, not compared", out)


if __name__ == "__main__":
    unittest.main()

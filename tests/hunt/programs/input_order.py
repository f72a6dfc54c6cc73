# The pairs in the order of the input, in Python.
import sys

words = sys.stdin.read().split()
n = int(words[0])
print("\n".join(words[1 + 2 * i] + " " + words[2 + 2 * i] for i in range(n - 1)))

"""A loopback TLS test server that speaks the program's frame.

It listens on 127.0.0.1 only, answers the log-on and terminate-session requests from an
in-memory store, and can be told per test to misbehave. See README.md beside this package.
"""

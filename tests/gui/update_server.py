#!/usr/bin/env python3
"""The update centre for the window tests: serves a folder on 127.0.0.1, over
TLS when given a certificate, and writes its port to a file once listening.
A path under /trickle/ sends that file one byte a second, as a stalling server
would."""
import argparse
import functools
import http.server
import os
import ssl
import time


class Handler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass

    def do_GET(self):
        if not self.path.startswith("/trickle/"):
            return super().do_GET()
        with open(os.path.join(self.directory, self.path[len("/trickle/"):]), "rb") as f:
            body = f.read()
        self.send_response(200)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        try:
            for i in range(len(body)):
                self.wfile.write(body[i:i + 1])
                self.wfile.flush()
                time.sleep(1)
        except OSError:
            pass


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--directory", required=True)
    parser.add_argument("--port-file", required=True)
    parser.add_argument("--certificate")
    parser.add_argument("--key")
    args = parser.parse_args()
    server = http.server.ThreadingHTTPServer(
        ("127.0.0.1", 0), functools.partial(Handler, directory=args.directory))
    server.daemon_threads = True
    server.handle_error = lambda request, address: None  # a client that hung up early
    if args.certificate:
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(args.certificate, args.key)
        server.socket = context.wrap_socket(server.socket, server_side=True)
    port_file = args.port_file + ".part"
    with open(port_file, "w") as f:
        f.write(str(server.server_address[1]))
    os.replace(port_file, args.port_file)
    server.serve_forever()


if __name__ == "__main__":
    main()

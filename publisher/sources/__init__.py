"""The publisher's upstreams, one module each, all answering the gathering's one question."""

#!/usr/bin/python3
# Runs Debian's /usr/bin/orca unchanged, except for two things.  The file
# named by --debug-file=FILE is opened line-buffered: Orca opens it with
# default (block) buffering and does not flush it when it is killed, so the
# last utterances would otherwise be lost.  And this Orca, which speaks on a
# private session bus and display of its own, leaves every other Orca of
# the user alone: it neither stops at finding one (Orca looks for them
# machine-wide by name) nor takes the name "orca" that would make one
# started later refuse to run or kill it.
import builtins, sys
_open = builtins.open
_debug = next((a.split('=', 1)[1] for a in sys.argv[1:] if a.startswith('--debug-file=')), None)
def _open_lb(file, mode='r', buffering=-1, *args, **kwargs):
    if _debug is not None and file == _debug and 'w' in mode:
        buffering = 1
    return _open(file, mode, buffering, *args, **kwargs)
builtins.open = _open_lb
sys.argv[0] = '/usr/bin/orca'
if '--replace' in sys.argv or '-r' in sys.argv:
    sys.exit('orca-linebuffered.py: --replace would end the other screen readers of this user')
launcher = {'__name__': 'quorvel_orca_launcher', '__file__': '/usr/bin/orca'}
exec(compile(_open('/usr/bin/orca').read(), '/usr/bin/orca', 'exec'), launcher)
launcher['otherOrcas'] = lambda: []
launcher['setProcessName'] = lambda name: None
sys.exit(launcher['main']())

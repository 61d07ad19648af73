unit external_names;
interface
uses ctypes;
const clib = 'c';
function fdopen(fd: cint; mode: pchar): pointer; cdecl; external clib;
function fopen_64(path,
                  mode: pchar    { the file and how to open it }
                 ): pointer;
                 cdecl;
                 external clib
                 name 'fopen64';
procedure sync_all(
  {$ifdef unix}
  force: cint
  {$endif}
  ); cdecl;
  external 'c';
procedure exit_now; external;
function getpid: cint; cdecl; external 'c' index 20;
function os.getppid: cint; external 'c';
procedure do_it(x: cint); forward;
implementation
procedure do_it(x: cint);
begin
  fdopen(x, nil);
  sync_all;
end;
end.

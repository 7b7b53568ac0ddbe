@echo off
rem Returns the hosted network and its adapter to Windows' defaults: the
rem hosted network stopped and disallowed, the hosted adapter's IPv4 address
rem automatic again. The user's own wireless profiles are left alone.
rem
rem Called as: reset.bat r "<connection name of the hosted adapter>"
rem The name comes quoted and only with characters that stay plain text inside
rem double quotes; without a name the adapter step has nothing to do and fails
rem quietly.
netsh wlan stop hostednetwork
netsh wlan set hostednetwork mode=disallow
netsh interface ip set address name="%~2" source=dhcp
exit /b 0

REM SXFユーザー線種を検索
@echo off
REM #jww
REM #cd
REM #hf
REM #zc
REM #zz
REM #zw
REM #gn
REM #hc 検索する範囲を選択してください
REM #e
tovrin.exe

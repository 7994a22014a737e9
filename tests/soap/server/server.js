'use strict';
// Loopback SOAP server for the client tests. The npm "soap" package serves small WSDLs
// written for the tests; every operation checks the request it got (SOAP action, content
// type, the body's elements, order and namespaces) and answers fixed values, or a SOAP
// fault saying what did not match. A few plain paths misbehave on purpose.
//
// Listens on 127.0.0.1 on a free port and prints "PORT <n>". Stops when its standard
// input closes (the test ended) or after TALUS_SOAP_SERVER_LIFETIME_MS (180 s).

const http = require('http');
const fs = require('fs');
const path = require('path');
const soap = require('soap');
const sax = require('sax');

const NS = {
  env: 'http://schemas.xmlsoap.org/soap/envelope/',
  xsi: 'http://www.w3.org/2001/XMLSchema-instance',
  service: 'http://services.talus.test/',
  loads: 'http://contracts.talus.test/2004/07/Dominio.ObjetosDeValor.WebService.Carga',
  persons: 'http://contracts.talus.test/2004/07/Dominio.ObjetosDeValor.Embarcador.Pessoas',
  invoices: 'http://contracts.talus.test/2004/07/Dominio.ObjetosDeValor.Embarcador.NFe',
  cep: 'urn:U_SDM-ISDMCep',
  atm: 'urn:ATMWebSvr',
};

// --- reading the request as it came -------------------------------------------------

function parseXml(text) {
  const parser = sax.parser(true, { xmlns: true });
  const root = { children: [] };
  const stack = [root];
  let error = null;
  parser.onerror = (e) => { error = e; parser.resume(); };
  parser.onopentag = (tag) => {
    const node = { ns: tag.uri, name: tag.local, attrs: {}, text: '', children: [] };
    for (const a of Object.values(tag.attributes)) node.attrs[a.uri + '|' + a.local] = a.value;
    stack[stack.length - 1].children.push(node);
    stack.push(node);
  };
  parser.onclosetag = () => stack.pop();
  parser.ontext = (t) => { stack[stack.length - 1].text += t; };
  parser.oncdata = (t) => { stack[stack.length - 1].text += t; };
  parser.write(text).close();
  if (error) throw new Error('request is not well-formed XML: ' + error.message);
  return root.children[0];
}

class Check {
  constructor(req) {
    this.req = req;
    this.problems = [];
  }
  expect(ok, what) {
    if (!ok) this.problems.push(what);
    return ok;
  }
  header(name, value) {
    this.expect(this.req.headers[name] === value,
      `${name} is ${JSON.stringify(this.req.headers[name])}, expected ${JSON.stringify(value)}`);
  }
  // The operation's element, first in the body.
  operation(ns, name, text) {
    const envelope = parseXml(text);
    this.expect(envelope.ns === NS.env && envelope.name === 'Envelope', 'no SOAP 1.1 envelope');
    const body = envelope.children.find((c) => c.ns === NS.env && c.name === 'Body');
    const op = body && body.children[0];
    if (!this.expect(op && op.ns === ns && op.name === name,
      `body element is ${op && op.ns}:${op && op.name}, expected ${ns}:${name}`)) this.done();
    return op;
  }
  // Children with these names in this order, all in this namespace.
  children(node, ns, names, where) {
    const got = node.children.map((c) => c.name);
    this.expect(JSON.stringify(got) === JSON.stringify(names),
      `${where} has ${got.join(',')}, expected ${names.join(',')}`);
    for (const c of node.children) {
      this.expect(c.ns === ns, `${where}/${c.name} is in "${c.ns}", expected "${ns}"`);
    }
    const byName = {};
    for (const c of node.children) byName[c.name] = c;
    return byName;
  }
  text(node, value, where) {
    this.expect(node && node.text === value,
      `${where} is ${JSON.stringify(node && node.text)}, expected ${JSON.stringify(value)}`);
  }
  done() {
    if (this.problems.length) {
      throw { Fault: { faultcode: 'soap:Client', faultstring: 'Request check failed: ' +
        this.problems.join('; '), statusCode: 500 } };
    }
  }
}

// --- the services --------------------------------------------------------------------

function averbarCarga(args, cb, headers, req) {
  const c = new Check(req);
  c.header('soapaction', '"http://services.talus.test/ICargas/AverbarCarga"');
  c.header('content-type', 'text/xml; charset=utf-8');
  const op = c.operation(NS.service, 'AverbarCarga', req.rawText);
  const p = c.children(op, NS.service, ['protocoloIntegracaoCarga', 'codigoBooking',
    'numeroBooking', 'codigoOrdemServico', 'numeroOrgemServico', 'forma',
    'novoValorMercadoria'], 'AverbarCarga');
  if (p.numeroBooking && p.numeroBooking.text === 'INEXISTENTE') {
    throw { Fault: { faultcode: 'soap:Server', faultstring: 'Booking INEXISTENTE não encontrado',
      detail: { codigo: 'BOOKING_404' }, statusCode: 500 } };
  }
  c.text(p.protocoloIntegracaoCarga, '4711', 'protocoloIntegracaoCarga');
  c.text(p.codigoBooking, '12', 'codigoBooking');
  c.text(p.numeroBooking, 'BK-2026/001', 'numeroBooking');
  c.text(p.codigoOrdemServico, '5', 'codigoOrdemServico');
  c.text(p.numeroOrgemServico, 'OS-9', 'numeroOrgemServico');
  c.text(p.forma, 'Provisoria', 'forma');
  c.text(p.novoValorMercadoria, '15320.75', 'novoValorMercadoria');
  c.done();
  return { AverbarCargaResult: { CodigoMensagem: 200, DataRetorno: '15/12/2026 10:30:00',
    Mensagem: 'Averbação registrada: ' + p.numeroBooking.text, Objeto: true, Status: true } };
}

function buscarCargasPendentes(args, cb, headers, req) {
  const c = new Check(req);
  c.header('soapaction', '"http://services.talus.test/ICargas/BuscarCargasPendentesIntegracao"');
  const op = c.operation(NS.service, 'BuscarCargasPendentesIntegracao', req.rawText);
  const p = c.children(op, NS.service, ['inicio', 'limite', 'codigoIntegracaoTipoOperacao',
    'codigoIntegracaoFilial'], 'BuscarCargasPendentesIntegracao');
  c.text(p.inicio, '0', 'inicio');
  c.text(p.limite, '2', 'limite');
  c.text(p.codigoIntegracaoTipoOperacao, 'VENDA', 'codigoIntegracaoTipoOperacao');
  c.text(p.codigoIntegracaoFilial, '', 'codigoIntegracaoFilial');
  c.done();
  return { BuscarCargasPendentesIntegracaoResult: { CodigoMensagem: 200, DataRetorno: '',
    Mensagem: '', Objeto: { Itens: { Protocolos: [
      { ParametroIdentificacaoCliente: 'PED-1', protocoloIntegracaoCarga: 101,
        protocoloIntegracaoPedido: 201 },
      { ParametroIdentificacaoCliente: 'PED-2', protocoloIntegracaoCarga: 102,
        protocoloIntegracaoPedido: 202 }] }, NumeroTotalDeRegistro: 7 }, Status: true } };
}

function integrarNotasFiscais(args, cb, headers, req) {
  const c = new Check(req);
  c.header('soapaction', '"http://services.talus.test/INFe/IntegrarNotasFiscais"');
  const op = c.operation(NS.service, 'IntegrarNotasFiscais', req.rawText);
  const p = c.children(op, NS.service, ['protocolo', 'TokensXMLNotasFiscais'], 'IntegrarNotasFiscais');
  if (p.protocolo) {
    const f = c.children(p.protocolo, NS.loads, ['Destinatario', 'Remetente',
      'ParametroIdentificacaoCliente', 'RastreamentoPedido', 'protocoloIntegracaoCarga',
      'protocoloIntegracaoPedido'], 'protocolo');
    if (f.Destinatario) {
      const d = c.children(f.Destinatario, NS.persons, ['CPFCNPJ', 'RazaoSocial'], 'Destinatario');
      c.text(d.RazaoSocial, 'Frigorífico Araçá Ltda', 'Destinatario/RazaoSocial');
    }
    c.text(f.protocoloIntegracaoCarga, '4711', 'protocolo/protocoloIntegracaoCarga');
  }
  if (p.TokensXMLNotasFiscais) {
    c.children(p.TokensXMLNotasFiscais, NS.invoices, ['TokenNF', 'TokenNF'], 'TokensXMLNotasFiscais');
    p.TokensXMLNotasFiscais.children.forEach((t, i) => {
      const tok = c.children(t, NS.invoices, ['Token'], 'TokenNF');
      c.text(tok.Token, 'tk-' + (i + 1), 'TokenNF/Token');
    });
  }
  c.done();
  return { IntegrarNotasFiscaisResult: { CodigoMensagem: 200, DataRetorno: '',
    Mensagem: '2 notas integradas', Objeto: true, Status: true } };
}

function enviarArquivoXMLNFe(args, cb, headers, req) {
  const c = new Check(req);
  c.header('soapaction', '"http://services.talus.test/INFe/EnviarArquivoXMLNFe"');
  const op = c.operation(NS.service, 'EnviarArquivoXMLNFe', req.rawText);
  const p = c.children(op, NS.service, ['arquivo'], 'EnviarArquivoXMLNFe');
  const bytes = Buffer.from(p.arquivo ? p.arquivo.text : '', 'base64');
  c.expect(bytes.equals(Buffer.from('<NFe><xProd>Açúcar</xProd></NFe>', 'utf8')),
    'arquivo does not decode to the file that was sent');
  c.done();
  return { EnviarArquivoXMLNFeResult: { CodigoMensagem: 200, Objeto: 'recebidos ' +
    bytes.length + ' bytes', Status: true } };
}

function consultaCep(args, cb, headers, req) {
  const c = new Check(req);
  c.header('soapaction', '"urn:U_SDM-ISDMCep#ConsultaCep"');
  const op = c.operation(NS.cep, 'ConsultaCep', req.rawText);
  c.expect(op.attrs[NS.env + '|encodingStyle'] === 'http://schemas.xmlsoap.org/soap/encoding/',
    'ConsultaCep carries no SOAP encoding style');
  const p = c.children(op, '', ['pHashAut', 'cep', 'pInfo'], 'ConsultaCep');
  for (const n of Object.values(p)) {
    c.expect((n.attrs[NS.xsi + '|type'] || '').endsWith(':string'), n.name + ' is not typed as a string');
  }
  c.expect(p.pHashAut && p.pHashAut.text === 'hash-de-teste', 'pHashAut is not the one sent');
  c.text(p.cep, '01001-000', 'cep');
  c.text(p.pInfo, '', 'pInfo');
  c.done();
  return { return: { item: [
    { cod_munic: '3550308', cep: '01001000', endereco: 'Praça da Sé', uf: 'SP',
      nome_munic: 'São Paulo', bairro: 'Sé' },
    { cod_munic: '3550308', cep: '01001001', endereco: 'Praça da Sé, lado ímpar', uf: 'SP',
      nome_munic: 'São Paulo', bairro: 'Sé' }] } };
}

function averbaCTe(args, cb, headers, req) {
  const c = new Check(req);
  c.header('soapaction', '"urn:ATMWebSvr#averbaCTe"');
  c.header('content-type', 'text/xml; charset=ISO-8859-1');
  const raw = req.rawBody;
  c.expect(raw.toString('latin1').startsWith('<?xml version="1.0" encoding="ISO-8859-1"?>'),
    'the declaration does not name ISO-8859-1');
  c.expect(raw.includes(Buffer.from([0xe7])) && !raw.includes(Buffer.from([0xc3, 0xa7])),
    'ç is not one ISO-8859-1 byte');
  const op = c.operation(NS.atm, 'averbaCTe', req.rawText);
  const p = c.children(op, '', ['usuario', 'senha', 'codatm', 'xmlCTe'], 'averbaCTe');
  c.text(p.codatm, '00123', 'codatm');
  c.text(p.xmlCTe, '<CTe>Transporte de açúcar — 10 €</CTe>', 'xmlCTe');
  c.done();
  return { return: 'Averbado: protocolo 998877' };
}

// --- misbehaving paths ---------------------------------------------------------------

const held = new Set();

function misbehave(req, res) {
  const url = req.url.split('?')[0];
  if (req.method === 'POST' && url === '/status500-empty') {
    res.statusCode = 500;
    res.end();
  } else if (req.method === 'POST' && url === '/malformed') {
    res.setHeader('Content-Type', 'text/xml; charset=utf-8');
    res.end('<?xml version="1.0" encoding="utf-8"?><soap:Envelope xmlns:soap="' + NS.env +
      '"><soap:Body><AverbarCargaResponse xmlns="' + NS.service + '"><AverbarCargaResult>' +
      '<Status>true</Status></AverbarCargaResponse></soap:Body></soap:Envelope>');
  } else if (req.method === 'POST' && (url === '/huge' || url === '/huge-stream')) {
    // Far larger than any real answer (1 GiB), sent until the client hangs up: /huge says
    // its length up front, /huge-stream does not.
    const total = 1024 * 1024 * 1024;
    res.setHeader('Content-Type', 'text/xml; charset=utf-8');
    if (url === '/huge') res.setHeader('Content-Length', String(total));
    const head = Buffer.from('<?xml version="1.0" encoding="utf-8"?><soap:Envelope xmlns:soap="' +
      NS.env + '"><soap:Body><AverbarCargaResponse xmlns="' + NS.service +
      '"><AverbarCargaResult><Mensagem>');
    res.write(head);
    const chunk = Buffer.alloc(64 * 1024, 'x');
    let sent = head.length;
    const pump = () => {
      while (sent < total && !res.destroyed) {
        const piece = chunk.subarray(0, Math.min(chunk.length, total - sent));
        sent += piece.length;
        if (!res.write(piece)) return res.once('drain', pump);
      }
      res.end();
    };
    res.on('close', () => { sent = total; });
    pump();
  } else if (req.method === 'POST' && url === '/silent') {
    held.add(res); // never answers
  } else {
    res.statusCode = 404;
    res.setHeader('Content-Type', 'text/plain');
    res.end('not found');
  }
}

// --- start-up ------------------------------------------------------------------------

const server = http.createServer(misbehave);
const sockets = new Set();
server.on('connection', (s) => { sockets.add(s); s.on('close', () => sockets.delete(s)); });

function stop(code) {
  for (const s of sockets) s.destroy();
  server.close();
  process.exit(code);
}

const wsdl = (name) => fs.readFileSync(path.join(__dirname, 'wsdl', name), 'utf8');
const services = [
  ['/ICargas', 'cargas.wsdl', { Cargas: { ICargasPort: {
    AverbarCarga: averbarCarga, BuscarCargasPendentesIntegracao: buscarCargasPendentes } } }],
  ['/INFe', 'nfe.wsdl', { NFe: { INFePort: {
    IntegrarNotasFiscais: integrarNotasFiscais, EnviarArquivoXMLNFe: enviarArquivoXMLNFe } } }],
  ['/ISDMCep', 'cep.wsdl', { ISDMCepservice: { ISDMCepPort: { ConsultaCep: consultaCep } } }],
  ['/ATMWebSvr', 'atm.wsdl', { ATMWebSvr: { ATMWebSvrPort: { averbaCTe: averbaCTe } } }],
];

let pending = services.length;
function ready(err) {
  if (err) {
    process.stderr.write('cannot serve a WSDL: ' + err.message + '\n');
    stop(1);
  }
  if (--pending > 0) return;
  // Keep the request's bytes: the checks look at them as they came.
  const inner = server.listeners('request').slice();
  server.removeAllListeners('request');
  server.on('request', (req, res) => {
    const chunks = [];
    let size = 0;
    req.on('data', (d) => {
      size += d.length;
      if (size > 16 * 1024 * 1024) req.destroy();
      else chunks.push(d);
    });
    req.on('end', () => {
      const raw = Buffer.concat(chunks);
      const latin1 = /charset=iso-8859-1/i.test(req.headers['content-type'] || '');
      req.rawBody = raw;
      req.rawText = raw.toString(latin1 ? 'latin1' : 'utf8');
      req.body = Buffer.from(req.rawText, 'utf8');
      for (const l of inner) l.call(server, req, res);
    });
  });
  server.listen(0, '127.0.0.1', () => {
    process.stdout.write('PORT ' + server.address().port + '\n');
  });
}

for (const [route, file, impl] of services) {
  soap.listen(server, { path: route, services: impl, xml: wsdl(file), callback: ready });
}

process.stdin.on('end', () => stop(0));
process.stdin.on('close', () => stop(0));
process.stdin.resume();
setTimeout(() => stop(0), Number(process.env.TALUS_SOAP_SERVER_LIFETIME_MS || 180000));
